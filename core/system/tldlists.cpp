#include "core/system/tldlists.h"

#include "core/globals.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"

namespace {

const SettingNames::Section &kPreferences = PreferenceNames::section;
const QString &kTldFull = PreferenceNames::TldFull;

// Country codes and the generic domains that are not also common English words.
const char kShort[] =
    ",ac,ad,ae,aero,af,ag,ai,al,ao,aq,ar,arpa,au,aw,az,ba,bb,bd,"
    "bf,bg,bh,bi,biz,bj,bl,bm,bn,bo,bq,br,bs,bt,bv,bw,bz,ca,"
    "cc,cd,cf,cg,ch,ci,ck,cl,cm,cn,co,com,cr,cu,cv,cw,cx,cy,"
    "cz,de,dj,dk,dm,dz,ec,edu,ee,eg,eh,er,es,et,eu,fi,fj,fk,"
    "fm,fo,fr,ga,gb,gd,ge,gf,gg,gh,gi,gl,gm,gn,gp,gq,gr,gs,"
    "gt,gu,gw,gy,hk,hm,hn,hr,ht,hu,id,ie,il,im,int,io,iq,ir,"
    "je,jm,jo,jp,ke,kg,kh,ki,km,kn,kp,kr,kw,ky,kz,la,lb,lc,"
    "li,lk,lr,ls,lt,lu,lv,ly,mc,md,mf,mg,mh,mil,mk,ml,mm,mn,"
    "mo,mobi,mp,mq,mr,ms,mt,mu,mv,mw,mx,my,mz,na,nc,ne,net,nf,"
    "ng,ni,nl,no,np,nr,nu,nz,om,org,pa,pe,pf,pg,ph,pk,pl,pm,"
    "pn,pr,pt,pw,py,qa,re,ro,rs,ru,rw,sa,sb,sc,sd,se,sg,sh,"
    "si,sj,sk,sl,sm,sn,sr,ss,st,su,sv,sx,sy,sz,tc,td,tf,tg,"
    "th,tj,tk,tl,tm,tn,tp,tr,tt,tv,tw,tz,ua,ug,um,uy,uz,va,"
    "vc,ve,vg,vi,vn,vu,wf,ws,xxx,yt,za,zm,zw,";

// The domains that are also English words or abbreviations ("no" appears in both parts).
const char kFullExtra[] =
    ",am,an,as,asia,at,ax,be,by,cat,coop,do,gov,in,info,is,it,jobs,ma,"
    "me,museum,name,no,post,pro,ps,so,tel,to,travel,uk,us,ye,";

} // namespace

namespace TLDs {

QString shortList()
{
    return QString::fromLatin1(kShort);
}

QString fullList()
{
    // The extra part starts with its own comma; the short list's closing comma goes.
    return shortList().chopped(1) + QString::fromLatin1(kFullExtra);
}

QString listFor(bool full)
{
    return full ? fullList() : shortList();
}

bool fullChosen()
{
    const QString stored = Settings::get(kPreferences, kTldFull, SettingNames::defaultText(kPreferences, kTldFull));
    try {
        return Vb::CBool(stored);
    } catch (const VbError &) {
        return false;
    }
}

void loadPreference()
{
    gTLDs = listFor(fullChosen());
}

} // namespace TLDs
